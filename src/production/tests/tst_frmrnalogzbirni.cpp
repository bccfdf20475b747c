// The windows of collective and daily work orders driven as a user drives
// them, headless, on both databases: a collective order's header, its
// products from the customer's assortment and its calculation; the day's
// orders opened, made, listed and closed; an order's requisitions made and
// changed; the finished-goods receipt of a costing.
#include "testsupport/TestMain.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ProizvodnjaFixture.h"
#include "platform/ado/Connection.h"

#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "db/Vrednosti.h"
#include "master/items/AsortimanPodaci.h"
#include "platform/grid/DataGrid.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "production/engine/DnevniNalozi.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/MagacinGotovih.h"
#include "production/engine/RadniNalog.h"
#include "production/engine/ZbirniNalog.h"
#include "production/forms/frmPrijemGotovihPr.h"
#include "production/forms/frmRNalog.h"
#include "production/forms/frmRNalogDan.h"
#include "production/forms/frmRNalogDokumenti.h"
#include "production/forms/frmRNalogZbirni.h"
#include "reports/window/frmPrint.h"
#include "testsupport/TekstPdf.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using namespace vrk::production;

namespace tst_frmrnalogzbirni_detail {

void klik(RecordNavigator* nav, const char* dugme)
{
    auto* b = nav->findChild<QToolButton*>(QLatin1String(dugme));
    QVERIFY2(b && b->isEnabled(), dugme);
    QTest::mouseClick(b, Qt::LeftButton);
}

void upisi(QLineEdit* e, const QString& tekst)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace tst_frmrnalogzbirni_detail

using namespace tst_frmrnalogzbirni_detail;
using test::kadSeOtvori;

class TstFrmRNalogZbirni : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    QPointer<QWidget> w;

    QString kolona(const QString& sql) { return MojModul::NzTekst(f->con().scalar(sql)); }
    bool izvrsi(const QString& sql, const QVariantList& p = {}) { return f->con().execute(sql, p); }
    template<typename T>
    T* otvori(const char* ime)
    {
        const app::Ishod i = app::otvoriFormu(QLatin1String(ime));
        auto* p = qobject_cast<T*>(i.forma);
        w = p;
        if (p) {
            p->show();
            p->activateWindow();
            (void)QTest::qWaitForWindowActive(p);
        }
        return p;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('0000', 'Razni', 'Bar')"),
                           QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('K1', 'Kupac', 'Kotor')"),
                           test::ProizvodnjaFixture::artikal(21, "Q", "Kifla")}));
        QString why;
        QVERIFY2(master::asortiman::KreirajTabele(f->con(), why), qPrintable(why));
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM Asortiman")) && izvrsi(QStringLiteral("DELETE FROM Asortiman0")));
        production::registrujForme();
    }
    void cleanup()
    {
        delete w.data();
        f.reset();
    }

    // A window wide enough for the two grids side by side, and one narrow
    // enough to stack them: every visible column of each grid stands inside
    // its grid, the name taking what the others leave (at least an inch).
    void gridsColumnsFitTheirGrids_data()
    {
        QTest::addColumn<int>("sirina");
        QTest::newRow("side by side") << 1340;
        QTest::newRow("one above the other") << 900;
    }
    void gridsColumnsFitTheirGrids()
    {
        QFETCH(int, sirina);
        auto* z = otvori<frmRNalogZbirni>("frmRNalogZbirni");
        QVERIFY(z);
        z->resize(sirina, 700);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        for (DataGrid* g : {z->grdProizvodi, z->grdStavke}) {
            QTableView* v = g->view();
            int ukupno = 0;
            for (int c = 0; c < g->columnCount(); ++c)
                if (!v->isColumnHidden(c))
                    ukupno += v->columnWidth(c);
            QVERIFY2(ukupno <= v->viewport()->width(),
                     qPrintable(QStringLiteral("%1: %2 > %3").arg(g->objectName()).arg(ukupno).arg(v->viewport()->width())));
            const int naziv = g == z->grdProizvodi ? 1 : 2;
            QVERIFY2(v->columnWidth(naziv) >= 96, qPrintable(QString::number(v->columnWidth(naziv))));
        }
    }

    // A new header in an empty table: number 1, the year's text, the empty
    // settings' "20"; the customer's first assortment (id 0: assortment 1)
    // at the save, again at a save while the order has no lines; with the
    // filter ticked, the lines entered by hand are hidden.
    void collectiveHeaderAndProducts()
    {
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM RNalog")));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Proizvodnja"), QStringLiteral("MagacinMaterijala"),
                              QString());
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (0, 'Nula', 'K1'), "
                                      "(1, 'Prvi', '0000')")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena) VALUES (1, 20, 4), (1, 21, 3.5)")));
        auto* z = otvori<frmRNalogZbirni>("frmRNalogZbirni");
        QVERIFY(z);
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Proizvodnja"),
                                       QStringLiteral("MagacinMaterijala")),
                 QStringLiteral("20"));
        klik(z->Navigator, "cmdNovi");
        QCOMPARE(z->txtObvez[1]->text(), QStringLiteral("0001/25"));
        QCOMPARE(z->txtObvez[5]->text(), QStringLiteral("20"));
        QCOMPARE(z->txtObvez[0]->text(), QStringLiteral("0000"));
        QVERIFY(!z->cmdObracun->isEnabled());
        upisi(z->txtObvez[0], QStringLiteral("999"));
        QCOMPARE(z->lblPartner[0]->text(), QStringLiteral("neispravna šifra kupca!!!"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(z->txtObvez[0]));
        upisi(z->txtObvez[0], QStringLiteral("K1"));
        QCOMPARE(z->lblPartner[0]->text(), QStringLiteral("Kupac"));
        upisi(z->txtObvez[5], QStringLiteral("X9"));
        QCOMPARE(f->status.tekst, QStringLiteral("Neispravna šifra objekta"));
        upisi(z->txtObvez[5], QStringLiteral("03"));
        upisi(z->txtObvez[6], QStringLiteral("P1"));
        klik(z->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Broj, RNalog, Partner, Magacin, Objekat, Sifra"),
                           QStringLiteral("Broj")),
                 QStringLiteral("1 0001/25 K1 03 P1 0"));
        const QString kolone = QStringLiteral("RNalogId, Sifra, Opis, Kolicina, ProdCena");
        QCOMPARE(f->redovi(QStringLiteral("RNalogProizvod"), kolone, QStringLiteral("Sifra")),
                 QStringLiteral("1 20 Hleb 0 4.00|1 21 Kifla 0 3.50"));
        QCOMPARE(z->grdProizvodi->model()->rowCount(), 2);
        QVERIFY(z->cmdObracun->isEnabled());
        // Saved again without lines: what the order lost comes back.
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM RNalogProizvod WHERE Sifra = 21")));
        klik(z->Navigator, "cmdIzmena");
        klik(z->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("RNalogProizvod"), kolone, QStringLiteral("Sifra")),
                 QStringLiteral("1 20 Hleb 0 4.00|1 21 Kifla 0 3.50"));

        // A line of each product and one by hand; the filter follows the product.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) VALUES "
                                      "(1, 10, '03', 20, 0, 1, 2), (1, 10, '03', 21, 0, 2, 2), (1, 11, '03', 0, 0, 1, 1)")));
        klik(z->Navigator, "cmdIzmena");
        klik(z->Navigator, "cmdUpis");
        QCOMPARE(z->grdStavke->model()->rowCount(), 3);
        QCOMPARE(z->grdStavke->column(6)->footerText(), QStringLiteral("7,00"));
        z->chkFilterPro->setFocus();
        QTest::keyClick(z->chkFilterPro, Qt::Key_Space);
        z->grdProizvodi->setFocus();
        QTest::keyClick(z->grdProizvodi->view(), Qt::Key_Down);
        QCOMPARE(z->rsMaterijal()->recordCount(), 1);
        QCOMPARE(MojModul::NzCeo(z->rsMaterijal()->value(QStringLiteral("ProizvodId"))), 21);
        QTest::keyClick(z->grdProizvodi->view(), Qt::Key_Up);
        QCOMPARE(MojModul::NzCeo(z->rsMaterijal()->value(QStringLiteral("ProizvodId"))), 20);
        z->chkFilterPro->setFocus();
        QTest::keyClick(z->chkFilterPro, Qt::Key_Space);
        z->grdProizvodi->setFocus();
        QTest::keyClick(z->grdProizvodi->view(), Qt::Key_Down);
        QCOMPARE(z->rsMaterijal()->recordCount(), 3);

        // A new order shows its own empty lines' totals, not this order's.
        klik(z->Navigator, "cmdNovi");
        QCOMPARE(z->grdStavke->column(6)->footerText(), QStringLiteral("0,00"));
        QCOMPARE(z->grdProizvodi->column(5)->footerText(), QStringLiteral("0,00"));
        klik(z->Navigator, "cmdOdustani");
        QCOMPARE(z->grdStavke->column(6)->footerText(), QStringLiteral("7,00"));
    }

    // A warehouse box left with a code the book has no location for, or
    // emptied, and the save pressed without leaving it: refused by the
    // box's name with the keyboard in it and nothing stored; filled again,
    // the header is saved.
    void emptyWarehouseRefusedByName()
    {
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM RNalog")));
        auto* z = otvori<frmRNalogZbirni>("frmRNalogZbirni");
        QVERIFY(z);
        klik(z->Navigator, "cmdNovi");
        upisi(z->txtObvez[5], QStringLiteral("03"));
        QLineEdit* t = z->txtObvez[6];
        // The finished goods' warehouse the settings give a new order, "20",
        // which this book has no location for: named, nothing stored.
        QCOMPARE(t->text(), QStringLiteral("20"));
        f->messages.clear();
        klik(z->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Magacin gotovih proizvoda: objekat 20 ne postoji u šifarniku objekata.")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Broj"), QStringLiteral("Broj")), QString());
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Delete);
        f->messages.clear();
        klik(z->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Unesite magacin gotovih proizvoda.")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
        QCOMPARE(z->txtObvez[5]->text(), QStringLiteral("03"));
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Broj"), QStringLiteral("Broj")), QString());
        QTest::keyClicks(t, QStringLiteral("P1"));
        f->messages.clear();
        klik(z->Navigator, "cmdUpis");
        QCOMPARE(f->messages.texts(), QStringList{});
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Broj, Partner, Magacin, Objekat, Sifra"),
                           QStringLiteral("Broj")),
                 QStringLiteral("1 0000 03 P1 0"));
    }

    // "Obračunaj" without norms says so; with them the lines come; a
    // product typed in line mode must have a norm; "Knjiži" posts.
    void collectiveCalculationAndPosting()
    {
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra) VALUES "
                                      "(1, '0000', '0001/25', ?, '03', 'P1', 0)"),
                       {QDate(2025, 3, 10)}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Kolicina, Naruceno, ProdCena) VALUES "
                                      "(1, 20, 4, 4, 9)")));
        auto* z = otvori<frmRNalogZbirni>("frmRNalogZbirni");
        QVERIFY(z);
        QTest::mouseClick(z->cmdObracun, Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{ZbirniNalog::porukaBezNormativa()});
        QCOMPARE(f->status.tekst, QStringLiteral("Nije ispravan normativ"));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 1.50, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}}));
        QTest::mouseClick(z->cmdObracun, Qt::LeftButton);
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("ProizvodId, Sifra, Kolicina, Cena"),
                           QStringLiteral("Sifra")),
                 QStringLiteral("20 10 2 1.50"));
        QCOMPARE(z->grdStavke->model()->rowCount(), 1);
        QCOMPARE(z->grdProizvodi->column(5)->footerText(), QStringLiteral("3,00"));

        // A product without a norm is refused in its cell, in words.
        klik(z->Navigator, "cmdStavke");
        QVERIFY(z->grdProizvodi->allowAddNew());
        f->messages.clear();
        QVERIFY(test::kucajUCeliju(z->grdProizvodi, 0, 0, QStringLiteral("\b\b21")));
        QCOMPARE(f->status.tekst, QStringLiteral("Neispravna definicija normativa za artikal 21"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna definicija normativa za artikal 21")});
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalogProizvod WHERE Sifra = 21")), QStringLiteral("0"));
        // The refused product stays in its cell, the cursor with it: Enter,
        // which goes on along the line, does not carry it on without one.
        QCOMPARE(z->grdProizvodi->currentColumn(), 0);
        MaskedLineEdit* u = nullptr;
        for (auto* e : z->grdProizvodi->view()->findChildren<MaskedLineEdit*>())
            if (e->isVisible())
                u = e;
        QVERIFY(u);
        QCOMPARE(u->text().trimmed(), QStringLiteral("21"));
        // Esc drops it; the lines close on what is stored.
        QTest::keyClick(u, Qt::Key_Escape);
        QCoreApplication::processEvents();
        klik(z->Navigator, "cmdStavke");

        f->messages.clear();
        QTest::mouseClick(z->cmdKnjizi, Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{ZbirniNalog::porukaKnjizenja()});
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog = '0001/25'")), QStringLiteral("2"));
    }

    // Another workstation stores a product into the collective order and
    // changes the quantity of a material while its lines are open here: as
    // "Stavke" closes the lines, both grids show the order as stored, with
    // their totals.
    void linesOfAnotherWorkstationShowAsTheLinesClose()
    {
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra) VALUES "
                                      "(1, '0000', '0001/25', ?, '03', 'P1', 0)"),
                       {QDate(2025, 3, 10)}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Kolicina, Naruceno, Cena, ProdCena) "
                                      "VALUES (1, 20, 4, 4, 0.75, 9)")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                      "VALUES (1, 10, '03', 20, 0, 2, 1.5)")));
        auto* z = otvori<frmRNalogZbirni>("frmRNalogZbirni");
        QVERIFY(z);
        QCOMPARE(z->grdStavke->column(6)->footerText(), QStringLiteral("3,00"));
        klik(z->Navigator, "cmdStavke");
        QCOMPARE(z->Navigator->formMode(), int(RecordNavigator::LinesMode));
        ado::Connection drugi;
        QVERIFY(drugi.open(f->con().spec()));
        QVERIFY(drugi.execute(QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Kolicina, Naruceno, Cena, "
                                             "ProdCena) VALUES (1, 21, 2, 2, 0.5, 3.5)")));
        QVERIFY(drugi.execute(QStringLiteral("UPDATE RNalog1 SET Kolicina = 4 WHERE Broj = 1 AND Sifra = 10")));
        f->messages.clear();
        klik(z->Navigator, "cmdStavke");
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(z->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(z->grdProizvodi->model()->rowCount(), 2);
        QCOMPARE(z->grdProizvodi->column(5)->footerText(), QStringLiteral("4,00"));
        QCOMPARE(z->grdStavke->model()->rowCount(), 1);
        QCOMPARE(z->grdStavke->column(6)->footerText(), QStringLiteral("6,00"));
    }

    // A product typed in the lines of a new collective order: letters in
    // its quantity are refused in words and keep the cell; mended, the line
    // is stored by each way out of the lines.
    void productLineOfNewOrderTyped_data()
    {
        QTest::addColumn<QString>("izlaz");
        QTest::newRow("Stavke") << QStringLiteral("Stavke");
        QTest::newRow("Ctrl+S") << QStringLiteral("Ctrl+S");
        QTest::newRow("zatvaranje") << QStringLiteral("zatvaranje");
    }
    void productLineOfNewOrderTyped()
    {
        QFETCH(QString, izlaz);
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM RNalog")));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 1.50, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}}));
        auto* z = otvori<frmRNalogZbirni>("frmRNalogZbirni");
        QVERIFY(z);
        klik(z->Navigator, "cmdNovi");
        upisi(z->txtObvez[5], QStringLiteral("03"));
        upisi(z->txtObvez[6], QStringLiteral("P1"));
        klik(z->Navigator, "cmdUpis");
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("1"));
        klik(z->Navigator, "cmdStavke");
        QCOMPARE(z->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QTableView* v = z->grdProizvodi->view();
        auto celija = [&](int red, int kolona) {
            const QModelIndex i = v->model()->index(red, kolona);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            QCoreApplication::processEvents();
        };
        // Each key to the widget holding the focus: the first opens the editor.
        auto kucaj = [](const QString& tekst) {
            for (const QChar c : tekst)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        };
        celija(0, 0);
        kucaj(QStringLiteral("20"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        celija(0, 3);
        f->messages.clear();
        kucaj(QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
        QVERIFY(z->grdProizvodi->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("3"));
        f->messages.clear();
        if (izlaz == u"Stavke")
            klik(z->Navigator, "cmdStavke");
        else if (izlaz == u"Ctrl+S") {
            // No write of its own here: the line waits for the lines' closing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(z->Navigator->formMode(), int(RecordNavigator::LinesMode));
            klik(z->Navigator, "cmdStavke");
        }
        else
            z->close();
        QCoreApplication::processEvents();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->redovi(QStringLiteral("RNalogProizvod"), QStringLiteral("Sifra, Kolicina"), QStringLiteral("Sifra")),
                 QStringLiteral("20 3"));
    }

    // A day without orders opens; "0" does not let the orders be made,
    // "0.0" does; the orders made are listed; closing is refused without a
    // made quantity and without requisitions, then takes the exit button's
    // colour as "Otvori"; a refused routine is told once and the window
    // stays usable.
    void dailyOrders()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 1.50, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}}));
        auto* d = otvori<frmRNalogDan>("frmRNalogDan");
        QVERIFY(d);
        QCOMPARE(d->txtDatum->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(d->Frame1->isHidden() && d->fraTreb->isHidden() && d->grdUnos->isHidden());
        upisi(d->txtDatum, QStringLiteral("12.03.2025"));
        QTest::mouseClick(d->cmdPrikaz, Qt::LeftButton);
        QVERIFY(!d->Frame1->isHidden());
        QVERIFY(d->cmdPrikaz->isHidden());
        QVERIFY(d->grdNalozi->isHidden());
        upisi(d->txtMagacin, QStringLiteral("03"));
        upisi(d->txtObjekat, QStringLiteral("P1"));
        QTest::mouseClick(d->cmdKolicine, Qt::LeftButton);
        QVERIFY(!d->grdUnos->isHidden());
        QVERIFY(!d->cmdKolicine->isEnabled());
        QCOMPARE(d->grdUnos->model()->rowCount(), 1);
        QVERIFY(test::kucajUCeliju(d->grdUnos, 0, 3, QStringLiteral("\b0")));
        QVERIFY(!d->cmdKreriajNaloge->isEnabled());
        QVERIFY(test::kucajUCeliju(d->grdUnos, 0, 3, QStringLiteral("\b\b0.0")));
        QVERIFY(d->cmdKreriajNaloge->isEnabled());
        QVERIFY(test::kucajUCeliju(d->grdUnos, 0, 3, QStringLiteral("\b\b\b6")));
        f->messages.clear();
        QTest::mouseClick(d->cmdKreriajNaloge, Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Radni Nalozi kreirani")});
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("RNalog, Datum, Sifra, Naruceno, Magacin, Objekat"),
                           QStringLiteral("Broj")),
                 QStringLiteral("0001/25 2025-03-12 20 6 03 P1"));
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Norma"), QStringLiteral("Sifra")),
                 QStringLiteral("10 3"));
        QVERIFY(!d->grdNalozi->isHidden());
        QVERIFY(!d->fraTreb->isHidden());
        QCOMPARE(d->grdNalozi->model()->rowCount(), 1);

        f->messages.clear();
        QTest::mouseClick(d->cmdZatv, Qt::LeftButton);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Ne možete zatvoriti nalog za koji niste uneli ostvarenu količinu")});
        QVERIFY(test::kucajUCeliju(d->grdNalozi, 0, 7, QStringLiteral("5")));
        d->grdNalozi->setCurrentColumn(6);
        QTest::mouseClick(d->cmdZatv, Qt::LeftButton);
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Ne možete zatvoriti nalog za koji niste uneli TREBOVANJA MATERIJALA"));
        QCOMPARE(kolona(QStringLiteral("SELECT Kolicina FROM RNalog")), QStringLiteral("5"));
        QVERIFY(RNalogTrebovanjeKreiraj(f->con(), QStringLiteral("0001/25")));
        const QColor izlaz = d->cmdIzlaz->palette().color(QPalette::Button);
        QVERIFY(d->cmdZatv->palette().color(QPalette::Button) != izlaz);
        QTest::mouseClick(d->cmdZatv, Qt::LeftButton);
        QCOMPARE(kolona(QStringLiteral("SELECT Status FROM RNalog")), QStringLiteral("1"));
        QCOMPARE(d->cmdZatv->text(), QStringLiteral("Otvori"));
        QCOMPARE(d->cmdZatv->palette().color(QPalette::Button), izlaz);

        // The closed order under "Svi nalozi", then a routine that fails.
        QTest::mouseClick(d->Option1[2], Qt::LeftButton);
        QCOMPARE(d->grdNalozi->model()->rowCount(), 1);
        QVERIFY(izvrsi(QStringLiteral("DROP TABLE RNalogDan")));
        f->messages.clear();
        upisi(d->txtDatum, QStringLiteral("13.03.2025"));
        QTest::mouseClick(d->Option1[0], Qt::LeftButton);
        QTest::mouseClick(d->cmdKolicine, Qt::LeftButton);
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY(d->cmdKolicine->isEnabled());
        QVERIFY(d->isVisible());
    }

    // A day's order is made with its lines at the made quantity 0; its
    // requisition is refused while nothing is made (no empty requisition
    // passes for the material issued); the made quantity typed in the list
    // takes the material and cost lines and the cost price along, the
    // requisition issues norm × made, "Zatvori" closes it, and "Knjiži" of
    // the work-order window, twice, takes the product in at material plus
    // costs, in stock and in the books, to the cent.
    void dayOrderMadeLaterIssuesItsMaterial()
    {
        QVERIFY(f->prijemUKnjige());
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 20, 2.50, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 11, 20, 1.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}, {11, 0.25, QStringLiteral("03")}}, {{1, 0.2, 3}}));
        auto* d = otvori<frmRNalogDan>("frmRNalogDan");
        QVERIFY(d);
        upisi(d->txtDatum, QStringLiteral("12.03.2025"));
        // The day opened from the closed orders: the orders made are listed
        // under the open ones, with "Prikaz" there again.
        QTest::mouseClick(d->Option1[1], Qt::LeftButton);
        QTest::mouseClick(d->cmdPrikaz, Qt::LeftButton);
        upisi(d->txtMagacin, QStringLiteral("03"));
        upisi(d->txtObjekat, QStringLiteral("P1"));
        QTest::mouseClick(d->cmdKolicine, Qt::LeftButton);
        QCOMPARE(d->grdUnos->model()->rowCount(), 1);
        QVERIFY(test::kucajUCeliju(d->grdUnos, 0, 3, QStringLiteral("\b10")));
        QTest::mouseClick(d->cmdKreriajNaloge, Qt::LeftButton);
        QVERIFY(d->cmdPrikaz->isHidden());
        QTest::mouseClick(d->Option1[0], Qt::LeftButton);
        QCOMPARE(d->grdNalozi->model()->rowCount(), 1);
        QVERIFY(!d->cmdPrikaz->isHidden());
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("RNalog, Naruceno, Kolicina"), QStringLiteral("Broj")),
                 QStringLiteral("0001/25 10 0"));
        const QString linije = QStringLiteral("RNalog1");
        QCOMPARE(f->redovi(linije, QStringLiteral("Sifra, Norma, Kolicina"), QStringLiteral("Sifra")),
                 QStringLiteral("10 5 0|11 2.5 0"));

        // Nothing made yet: no requisition, the way out in words.
        f->messages.clear();
        QTest::mouseClick(d->cmdTrebuj, Qt::LeftButton);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Ne možete napraviti trebovanje za nalog za koji niste uneli ostvarenu "
                                            "količinu")});
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 241")), QStringLiteral("0"));

        // The made quantity typed in the list, the row left by the button.
        QVERIFY(test::kucajUCeliju(d->grdNalozi, 0, 7, QStringLiteral("\b10")));
        f->messages.clear();
        QString trebovano;
        kadSeOtvori<frmRNalogTrebovanje>([&trebovano](frmRNalogTrebovanje* p) {
            QStringList l;
            for (int r = 0; r < p->grdStavke->model()->rowCount(); ++r)
                l << p->grdStavke->model()->index(r, 3).data().toString() + u' '
                         + p->grdStavke->model()->index(r, 4).data().toString();
            trebovano = l.join(u'|');
            QTest::mouseClick(p->cmdUpis, Qt::LeftButton);
        });
        QTest::mouseClick(d->cmdTrebuj, Qt::LeftButton);
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->redovi(linije, QStringLiteral("Sifra, Norma, Kolicina"), QStringLiteral("Sifra")),
                 QStringLiteral("10 5 5|11 2.5 2.5"));
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Kolicina, Cena, Iznos"),
                           QStringLiteral("RedBroj")),
                 QStringLiteral("1 2 3.00 6.00"));
        // (5 × 2,50 + 2,5 × 1,00 + 6,00) / 10
        QCOMPARE(f->redovi(QStringLiteral("RNalog"), QStringLiteral("Kolicina, Cena"), QStringLiteral("Broj")),
                 QStringLiteral("10 2.10"));
        QVERIFY2(!trebovano.isEmpty(), "the requisition window was not shown");
        QCOMPARE(f->redovi(QStringLiteral("RobnoStavke s INNER JOIN Robno r ON r.Protokol = s.Protokol WHERE "
                                          "r.Promena = 241"),
                           QStringLiteral("s.Sifra, s.Izlaz"), QStringLiteral("s.Sifra")),
                 QStringLiteral("10 5|11 2.5"));

        // Another product over an order its requisition names is refused
        // in words; the row goes back to what is stored.
        f->messages.clear();
        QVERIFY(test::kucajUCeliju(d->grdNalozi, 0, 3, QStringLiteral("\b\b21")));
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY2(f->messages.texts().first().contains(QStringLiteral("proizvod ne može promeniti")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(kolona(QStringLiteral("SELECT Sifra FROM RNalog")), QStringLiteral("20"));
        QCOMPARE(d->grdNalozi->model()->index(0, 3).data().toString(), QStringLiteral("20"));

        QTest::mouseClick(d->cmdZatv, Qt::LeftButton);
        QCOMPARE(kolona(QStringLiteral("SELECT Status FROM RNalog")), QStringLiteral("1"));
        QCOMPARE(d->cmdZatv->text(), QStringLiteral("Otvori"));
        d->close();

        auto* n = otvori<frmRNalog>("frmRNalog");
        QVERIFY(n);
        QCOMPARE(n->tekuciNalog(), 1);
        for (int i = 0; i < 2; ++i) {
            f->messages.clear();
            QTest::mouseClick(n->cmdKnjizi, Qt::LeftButton);
            QCOMPARE(f->messages.texts(), QStringList{RadniNalog::porukaKnjizenja()});
        }
        // The order's documents carry the mark of their journal lines, so
        // one whose order is deleted is told as a disagreement.
        QCOMPARE(f->redovi(QStringLiteral("Robno"), QStringLiteral("Promena, Objekat, KnjizenoFin"), QStringLiteral("Protokol")),
                 QStringLiteral("125 03 0|125 03 0|241 03 1|122 P1 1"));
        QCOMPARE(f->redovi(QStringLiteral("Stanje"), QStringLiteral("Objekat, Sifra, Zalihe, NabavnaVrednost"),
                           QStringLiteral("Objekat, Sifra")),
                 QStringLiteral("03 10 15 37.50|03 11 17.5 17.50|P1 20 10 21.00"));
        const auto saldo = [this](const char* konto) {
            return MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet "
                                                                          "WHERE Konto = ?"),
                                                           {QLatin1String(konto)}),
                                           2)
                .toString(2);
        };
        QCOMPARE(saldo("1200"), QStringLiteral("21.00"));
        QCOMPARE(saldo("1310"), QStringLiteral("55.00"));
        QVERIFY(test::knjigeSeSlazu(f->con(), QStringLiteral("the day's order posted twice")));
    }

    // A shop as the finished goods' location is refused, with the reason,
    // wherever an order takes it: the day's orders at "Unos količina", the
    // single and the collective order's box as it is left and again at the
    // save; an order stored with one before is refused by its requisitions
    // and its posting, nothing written.  The receipts of an order not yet
    // posted say why there is none instead of an empty window.
    void shopRefusedAsFinishedGoodsLocation()
    {
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::objekat("M1", "Prodavnica", 3, 0, "1340", "1349", "6120", "6125",
                                                             "5010", "9000", "")}));
        QString zasto;
        QVERIFY(!magacinGotovihPrima(f->con(), QStringLiteral("m1 "), &zasto));
        QVERIFY2(zasto.startsWith(QStringLiteral("Magacin gotovih proizvoda: objekat M1 (Prodavnica) je prodavnica.")),
                 qPrintable(zasto));
        for (const char* dobar : {"P1", "01", "03", "99", ""})
            QVERIFY2(magacinGotovihPrima(f->con(), QLatin1String(dobar), nullptr), dobar);
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 2.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}}));

        // The day's orders.
        {
            auto* d = otvori<frmRNalogDan>("frmRNalogDan");
            QVERIFY(d);
            upisi(d->txtDatum, QStringLiteral("12.03.2025"));
            QTest::mouseClick(d->cmdPrikaz, Qt::LeftButton);
            upisi(d->txtMagacin, QStringLiteral("03"));
            upisi(d->txtObjekat, QStringLiteral("M1"));
            f->messages.clear();
            QTest::mouseClick(d->cmdKolicine, Qt::LeftButton);
            QCOMPARE(f->messages.texts(), QStringList{zasto});
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->txtObjekat));
            QVERIFY(d->grdUnos->isHidden());
            QVERIFY(d->cmdKolicine->isEnabled());
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalogDan")), QStringLiteral("0"));
            // The engine refuses it too, whoever calls it.
            QVERIFY(!RNalogDanKreiraj(f->con(), QDate(2025, 3, 12), QStringLiteral("03"), QStringLiteral("M1"), 1));
            QCOMPARE(f->con().lastErrorText(), zasto);
            f->con().clearErrors();
            upisi(d->txtObjekat, QStringLiteral("P1"));
            f->messages.clear();
            QTest::mouseClick(d->cmdKolicine, Qt::LeftButton);
            QCOMPARE(f->messages.texts(), QStringList{});
            QVERIFY(!d->grdUnos->isHidden());
            delete d;
            // A day prepared with the shop before makes no orders.
            QVERIFY(izvrsi(QStringLiteral("UPDATE RNalogDan SET Objekat = 'M1', Kolicina = 3")));
            QVERIFY(!RNalogeKreiraj(f->con()));
            QCOMPARE(f->con().lastErrorText(), zasto);
            f->con().clearErrors();
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("0"));
            QVERIFY(izvrsi(QStringLiteral("DELETE FROM RNalogDan")));
        }

        // The single and the collective order: the box left by Tab keeps
        // the keyboard; the save with the shop still there stores nothing.
        const auto zaglavlje = [&](QWidget* forma, RecordNavigator* nav, QLineEdit* const* polja) {
            klik(nav, "cmdNovi");
            upisi(polja[5], QStringLiteral("03"));
            f->messages.clear();
            upisi(polja[6], QStringLiteral("M1"));
            QCOMPARE(f->messages.texts(), QStringList{zasto});
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(polja[6]));
            f->messages.clear();
            klik(nav, "cmdUpis");
            QVERIFY2(!f->messages.texts().isEmpty() && f->messages.texts().last() == zasto,
                     qPrintable(f->messages.texts().join(u'|')));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(polja[6]));
            QCOMPARE(nav->formMode(), int(RecordNavigator::EntryMode));
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog")), QStringLiteral("0"));
            QTest::keyClick(polja[6], Qt::Key_Escape);
            delete forma;
        };
        {
            auto* n = otvori<frmRNalog>("frmRNalog");
            QVERIFY(n);
            zaglavlje(n, n->Navigator, n->txtObvez);
        }
        {
            auto* z = otvori<frmRNalogZbirni>("frmRNalogZbirni");
            QVERIFY(z);
            zaglavlje(z, z->Navigator, z->txtObvez);
        }

        // An order stored with the shop before: neither its requisitions
        // nor its posting are made.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                      "Naruceno, Kolicina) VALUES (1, '0000', '0001/25', ?, '03', 'M1', 20, 4, 4)"),
                       {QDate(2025, 3, 10)}));
        RadniNalog rn(f->con());
        QVERIFY(rn.KreirajStavkeIzNormativa(1));
        QVERIFY(!RNalogTrebovanjeKreiraj(f->con(), QStringLiteral("0001/25")));
        QVERIFY2(f->con().lastErrorText().contains(zasto), qPrintable(f->con().lastErrorText()));
        f->con().clearErrors();
        QVERIFY(!RNalogKnjizi(f->con(), 1));
        QVERIFY2(f->con().lastErrorText().startsWith(QStringLiteral("Radni nalog 0001/25, ne može se knjižiti: ")),
                 qPrintable(f->con().lastErrorText()));
        f->con().clearErrors();
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog = '0001/25'")), QStringLiteral("0"));

        // Its location mended, the receipts before the posting say why
        // they are empty; after it they show the product made.
        QVERIFY(izvrsi(QStringLiteral("UPDATE RNalog SET Objekat = 'P1' WHERE Broj = 1")));
        f->messages.clear();
        {
            frmRNalogPrijem p;
            p.Prikaz(1);
            QCOMPARE(p.tekuciDokument(), 0);
        }
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY2(f->messages.texts().first().startsWith(
                     QStringLiteral("Radni nalog 0001/25 još nema primopredajnicu gotovih proizvoda")),
                 qPrintable(f->messages.texts().join(u'|')));
        QVERIFY(RNalogKnjizi(f->con(), 1));
        QString primljeno;
        kadSeOtvori<frmRNalogPrijem>([&primljeno](frmRNalogPrijem* p) {
            p->grdStavke->setCurrentRow(0);
            primljeno = p->txtDokument->text() + u' ' + p->grdStavke->column(0)->text() + u' '
                        + p->grdStavke->column(4)->text();
            QTest::mouseClick(p->cmdUpis, Qt::LeftButton);
        });
        f->messages.clear();
        {
            frmRNalogPrijem p;
            p.Prikaz(1);
        }
        QCOMPARE(f->messages.texts(), QStringList{});
        QCOMPARE(primljeno, kolona(QStringLiteral("SELECT Dokument FROM Robno WHERE Promena = 122")) + u' '
                                + QStringLiteral("20 4,000"));
        QVERIFY(test::knjigeSeSlazu(f->con(), QStringLiteral("the shop refused, the order posted into P1")));
    }

    // The requisitions of an order made at the first opening and shown
    // again at the next; a changed issue rebuilds the stock and the journal
    // lines; an unknown order is told.
    void requisitionsWindow()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1.5, QStringLiteral("03")}}));
        QVERIFY(f->nalog(1, 3, 3));
        RadniNalog n(f->con());
        QVERIFY(n.KreirajStavkeIzNormativa(1));
        {
            frmRNalogTrebovanje t;
            t.Prikaz(9);
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Radni nalog ne postoji")});
        }
        // No receipt before the posting: said, no window.
        f->messages.clear();
        frmRNalogPrijem prijem;
        prijem.Prikaz(1);
        QCOMPARE(prijem.tekuciDokument(), 0);
        QCOMPARE(f->messages.texts().size(), 1);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog = '0001/25'")), QStringLiteral("0"));

        QString broj;
        kadSeOtvori<frmRNalogTrebovanje>([&broj](frmRNalogTrebovanje* p) {
            broj = p->txtRNalog->text();
            QVERIFY(test::kucajUCeliju(p->grdStavke, 0, 4, QStringLiteral("\b\b\b4")));
            upisi(p->txtDokument, QStringLiteral("T-7"));
            QTest::mouseClick(p->cmdUpis, Qt::LeftButton);
        });
        frmRNalogTrebovanje t;
        t.Prikaz(1);
        QCOMPARE(broj, QStringLiteral("0001/25"));
        QCOMPARE(f->redovi(QStringLiteral("Robno r INNER JOIN RobnoStavke s ON s.Protokol = r.Protokol WHERE r.RNalog "
                                          "IS NOT NULL"),
                           QStringLiteral("r.Promena, r.Dokument, s.Izlaz"), QStringLiteral("r.Protokol")),
                 QStringLiteral("241 T-7 4"));
        QCOMPARE(kolona(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '03' AND Sifra = 10")),
                 QStringLiteral("6"));
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT SUM(t.Duguje) FROM tPromet t JOIN Robno r "
                                                                        "ON r.Protokol = t.Protokol WHERE r.Promena = 241")),
                                         2),
                 Money::fromInt(20));
        // Opened again: the same document, nothing made.
        kadSeOtvori<frmRNalogTrebovanje>([](frmRNalogTrebovanje* p) {
            QCOMPARE(p->txtDokument->text(), QStringLiteral("T-7"));
            p->reject();
        });
        frmRNalogTrebovanje opet;
        opet.Prikaz(1);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog = '0001/25'")), QStringLiteral("1"));
    }

    // The receipt of a costing: quantities typed on two of the offered
    // lines are written as lines 1 and 2; the close box writes nothing.
    void finishedGoodsReceiptWindow()
    {
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (1, 'Prvi', '0000')")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena) VALUES (1, 10, 1), (1, 11, 2), "
                                      "(1, 20, 3), (1, 21, 4)")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Kalk0 (Broj, Dokument, Datum) VALUES (1, 'PP-1', ?)"),
                       {QDate(2025, 3, 10)}));
        kadSeOtvori<frmPrijemGotovihPr>([](frmPrijemGotovihPr* p) {
            QCOMPARE(p->grdStavke->model()->rowCount(), 4);
            QVERIFY(test::kucajUCeliju(p->grdStavke, 1, 3, QStringLiteral("\b5")));
            p->close();
        });
        app::otvoriFormu(QStringLiteral("frmPrijemGotovihPr"), {1, false}, true);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Kalk")), QStringLiteral("0"));
        kadSeOtvori<frmPrijemGotovihPr>([](frmPrijemGotovihPr* p) {
            QVERIFY(test::kucajUCeliju(p->grdStavke, 1, 3, QStringLiteral("\b5")));
            QVERIFY(test::kucajUCeliju(p->grdStavke, 3, 3, QStringLiteral("\b2.5")));
            QTest::mouseClick(p->cmdUpis, Qt::LeftButton);
        });
        app::otvoriFormu(QStringLiteral("frmPrijemGotovihPr"), {1, false}, true);
        QCOMPARE(f->redovi(QStringLiteral("Kalk"), QStringLiteral("RedBroj, Sifra, Kolicina"), QStringLiteral("RedBroj")),
                 QStringLiteral("1 11 5|2 21 2.5"));
        f->messages.clear();
        app::otvoriFormu(QStringLiteral("frmPrijemGotovihPr"), {2, false}, true);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravan poziv procedure ne postiji Broj 2")});
    }

    // What is typed over in any column of a line is stored by "&Upis" (a
    // stored line's name and unit changed as well as its quantity); the
    // print shows the receipt the user is on, its own lines as stored,
    // not another document's of the same number.
    void finishedGoodsReceiptTypedAndPrinted()
    {
        if (!test::imaPdfText())
            QSKIP("pdftotext is not available here");
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman0 (Asortiman, Naziv, Partner) VALUES (1, 'Prvi', '0000')")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Asortiman (Asortiman, Sifra, Cena) VALUES (1, 20, 3), (1, 21, 4)")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Kalk0 (Broj, Dokument, Datum, Objekat) VALUES (1, 'PP-1', ?, '04')"),
                       {QDate(2025, 3, 10)}));
        // A goods-ledger receipt whose protocol is the costing's number.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum) "
                                      "VALUES (1, 122, '04', 'TUDJA-9', ?)"),
                       {QDate(2025, 3, 9)}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Ulaz) VALUES (1, 1, 10, 77)")));
        kadSeOtvori<frmPrijemGotovihPr>([](frmPrijemGotovihPr* p) {
            QVERIFY(test::kucajUCeliju(p->grdStavke, 0, 3, QStringLiteral("\b4")));
            QVERIFY(test::kucajUCeliju(p->grdStavke, 1, 3, QStringLiteral("\b6")));
            QTest::mouseClick(p->cmdUpis, Qt::LeftButton);
        });
        app::otvoriFormu(QStringLiteral("frmPrijemGotovihPr"), {1, false}, true);

        const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("vrk-primopredajnica-%1.pdf")
                                                               .arg(QCoreApplication::applicationPid()));
        QFile::remove(pdf);
        f->messages.answerText(pdf);
        kadSeOtvori<frmPrijemGotovihPr>([](frmPrijemGotovihPr* p) {
            QVERIFY(test::kucajUCeliju(p->grdStavke, 0, 1, QStringLiteral("Hleb beli")));
            QVERIFY(test::kucajUCeliju(p->grdStavke, 0, 2, QStringLiteral("kom")));
            QVERIFY(test::kucajUCeliju(p->grdStavke, 1, 3, QStringLiteral("\b\b9")));
            QTest::mouseClick(p->cmdUpis, Qt::LeftButton);
        });
        app::otvoriFormu(QStringLiteral("frmPrijemGotovihPr"), {1, false}, true);
        QCOMPARE(f->redovi(QStringLiteral("Kalk"), QStringLiteral("RedBroj, Sifra, Naziv, Jm, Kolicina"),
                           QStringLiteral("RedBroj")),
                 QStringLiteral("1 20 Hleb beli kom 4|2 21 Kifla - 9"));

        kadSeOtvori<frmPrijemGotovihPr>([](frmPrijemGotovihPr* p) {
            kadSeOtvori<reports::frmPrint>([p](reports::frmPrint* d) {
                // The PDF output is among the options the options button shows.
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOpt")), Qt::LeftButton);
                auto* b = d->findChild<QPushButton*>(QStringLiteral("cmdStampa_3"));
                QVERIFY(b && b->isVisible());
                QTest::mouseClick(b, Qt::LeftButton);
                QTimer::singleShot(0, p, [p] { p->close(); });
            });
            QTest::mouseClick(p->cmdStampa, Qt::LeftButton);
        });
        app::otvoriFormu(QStringLiteral("frmPrijemGotovihPr"), {1, false}, true);
        QVERIFY2(QFile::exists(pdf), qPrintable(f->messages.texts().join(u'|')));
        const QString t = test::tekstPdf(pdf);
        QFile::remove(pdf);
        QVERIFY2(t.contains(QStringLiteral("Primopredajnica gotovih proizvoda")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("PP-1")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("20 Hleb beli")), qPrintable(t));
        // "fl" may come out of the PDF as its ligature.
        QVERIFY2(t.contains(QStringLiteral("21 Ki")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("9,000")), qPrintable(t));
        QVERIFY2(!t.contains(QStringLiteral("TUDJA-9")) && !t.contains(QStringLiteral("77,000")), qPrintable(t));
    }
};

VRK_TEST_MAIN(TstFrmRNalogZbirni)
#include "tst_frmrnalogzbirni.moc"
