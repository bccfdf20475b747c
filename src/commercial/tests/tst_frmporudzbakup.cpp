// The customer order form headless on both databases, driven by keys and
// clicks: the first opening in a book without the tables, the failures of
// the opening, the layout with and without the Vask option, the footers,
// the customer's balance, the numbers of new orders, the keys of the
// window, the lines as they are written, and the print.
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeFixture.h"

#include "commercial/orders/frmPorudzbaKup.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "db/Vrednosti.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using commercial::frmPorudzbaKup;

namespace tst_frmporudzbakup_detail {

QString iznos(const char* t)
{
    return VbFormat::money(*Money::parse(QLatin1String(t)), QStringLiteral("#,##0.00"));
}

} // namespace tst_frmporudzbakup_detail

using tst_frmporudzbakup_detail::iznos;

class TstFrmPorudzbaKup : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeFixture> f;
    QList<QPointer<QWidget>> forme;

    frmPorudzbaKup* otvori()
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmPorudzbaKup"));
        auto* forma = qobject_cast<frmPorudzbaKup*>(i.forma);
        if (forma) {
            forme << forma;
            QApplication::setActiveWindow(forma);
            forma->activateWindow();
        }
        return forma;
    }
    static QString podnozje(frmPorudzbaKup* forma, const char* kolona)
    {
        return forma->grdStavke->column(QLatin1String(kolona))->footerText();
    }
    static void klikniJezicak(frmPorudzbaKup* forma, int i)
    {
        QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(i).center());
    }
    // Types into the focused control, as a user at the keyboard.
    static void kucaj(const QString& tekst)
    {
        // Each key to the control that has the focus then: the first key
        // of a cell opens its editor.
        for (const QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    // A button of the navigator clicked with the mouse.
    static void klikniNavigator(frmPorudzbaKup* forma, const char* dugme)
    {
        auto* b = forma->Navigator->findChild<QToolButton*>(QLatin1String(dugme));
        QVERIFY2(b && b->isEnabled(), dugme);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A box clicked into: it has the focus then, the text all marked.
    static void klikniPolje(QLineEdit* e)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), e);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    }
    static void taster(int k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    }
    QString poslednjaPoruka() const { return f->messages.texts().value(f->messages.texts().size() - 1); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { frmPorudzbaKup::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PorudzbeFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::prava().PravoSuperuser = false;
    }
    void cleanup()
    {
        for (const QPointer<QWidget>& w : std::as_const(forme))
            delete w.data();
        forme.clear();
        app::opcije().OpcijaVask = false;
        app::odjaviFormu(QStringLiteral("frmStanje"));
        f.reset();
    }

    // A book without the tables: the first opening makes them with order
    // 1000001 and asks the user to come in again; the second shows it.
    void firstOpeningMakesTheTables()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE PorudzbeKupcaStavke"), QStringLiteral("DROP TABLE PorudzbeKupca")}));
        QVERIFY(!otvori());
        QCOMPARE(poslednjaPoruka(), QStringLiteral("Odgovarajuce tabele za unos Porudzba kreirane, molimo vas izadjite iz "
                                                   "maske za unos i ponovo udjite."));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Id, Dokument, Partner, Naslov, Objekat FROM PorudzbeKupca")),
                 (QStringList{"1000001|1000001|0000|Porudzba|01"}));
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->windowTitle(), QStringLiteral("Unos i štampa Porudžbenica od kupaca"));
        QCOMPARE(forma->rs0->recordCount(), 1);
        QCOMPARE(forma->txtZagl[0]->text(), QStringLiteral("1000001"));
        QCOMPARE(forma->TekuciBroj, 1000001);
        QCOMPARE(forma->tekuciJezicak(), QStringLiteral("Detalji"));
    }

    // Any missing table counts: with the orders there and the salesmen
    // gone, the tables cannot be made again and the form stays shut.
    void missingSalesmenTable()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Putnici")}));
        QVERIFY(!otvori());
        QCOMPARE(poslednjaPoruka(), QStringLiteral("Tabele za unos Porudzba nisu pravilno kreirane, molimo vas izadjite "
                                                   "iz maske za unos i ponovo udjite."));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupca")), QStringLiteral("0"));
    }

    // The Vask option: no transfer from stock, and only the ordered
    // quantity of the line columns.
    void vaskOption_data()
    {
        QTest::addColumn<bool>("vask");
        QTest::newRow("bez") << false;
        QTest::newRow("Vask") << true;
    }
    void vaskOption()
    {
        QFETCH(bool, vask);
        app::opcije().OpcijaVask = vask;
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->cmdPrenosLager->isVisible(), !vask);
        for (const char* k : {"Kolicina", "Cena", "Rabat"})
            QCOMPARE(forma->grdStavke->column(QLatin1String(k))->isVisible(), !vask);
        QVERIFY(forma->grdStavke->column(QStringLiteral("Poruceno"))->isVisible());
        QCOMPARE(forma->grdStavke->column(0)->dataField(), QStringLiteral("Artikal"));
        QCOMPARE(forma->grdStavke->column(5)->caption(), QStringLiteral("Poručeno"));
    }

    // The footers: the order's value by the VAT rule; an order without
    // lines shows "UKUPNO:" and zeros.
    void footers()
    {
        const int prva = f->porudzba();
        QVERIFY(f->stavka(prva, 10, "10", "5.00", "10", "21"));
        f->porudzba(QStringLiteral("0002"), QStringLiteral("P-2"));
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(podnozje(forma, "Naziv Artikla"), QStringLiteral("UKUPNO:"));
        QCOMPARE(podnozje(forma, "Cena"), iznos("54.45"));
        QCOMPARE(podnozje(forma, "Poruceno"), iznos("10"));
        QCOMPARE(forma->lblKd->text(), QStringLiteral("abc prodaja"));
        QCOMPARE(forma->lblPutnik->text(), QStringLiteral("Marko"));
        QCOMPARE(forma->lblObjekat->text(), QStringLiteral("Veleprodaja"));
        forma->Navigator->moveNext();
        QCOMPARE(forma->txtZagl[0]->text(), QStringLiteral("P-2"));
        QCOMPARE(podnozje(forma, "Naziv Artikla"), QStringLiteral("UKUPNO:"));
        for (const char* k : {"Cena", "Poruceno", "Kolicina"})
            QCOMPARE(podnozje(forma, k), iznos("0"));
    }

    // The customer's balance on the third tab: above the limit in red, at
    // it in black.
    void customerBalance()
    {
        QVERIFY(f->izvrsi({f->postgres() ? QStringLiteral("UPDATE Partneri SET \"limit\" = 1000 WHERE Partner = '0001'")
                                         : QStringLiteral("UPDATE Partneri SET \"Limit\" = 1000 WHERE Partner = '0001'")}));
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 2, 1), QDate(2024, 2, 1), "1500", "0"));
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 2, 2), QDate(2024, 2, 2), "0", "400"));
        f->porudzba();
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        klikniJezicak(forma, 2);
        QCOMPARE(forma->tekuciJezicak(), QStringLiteral("kupac"));
        QCOMPARE(forma->txtStanje[0]->text(), iznos("1500"));
        QCOMPARE(forma->txtStanje[1]->text(), iznos("400"));
        QCOMPARE(forma->txtStanje[2]->text(), iznos("1100"));
        QCOMPARE(forma->txtStanje[3]->text(), iznos("1000"));
        QCOMPARE(forma->txtStanje[2]->palette().color(QPalette::Text), QColor(Qt::red));
        QVERIFY(forma->txtStanje[2]->isVisible());
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 2, 3), QDate(2024, 2, 3), "0", "100"));
        klikniJezicak(forma, 0);
        klikniJezicak(forma, 2);
        QCOMPARE(forma->txtStanje[2]->text(), iznos("1000"));
        QCOMPARE(forma->txtStanje[2]->palette().color(QPalette::Text), QColor(Qt::black));
    }

    // New orders: the next number when made, "0" or a number another
    // order holds becomes the order's key at the save.
    void newOrderNumbers()
    {
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        auto nova = [&](const QString& dokument) {
            klikniNavigator(forma, "cmdNovi");
            const QString predlog = forma->txtZagl[0]->text();
            if (!dokument.isEmpty()) {
                klikniPolje(forma->txtZagl[0]);
                kucaj(dokument);
            }
            klikniPolje(forma->txtZagl[1]);
            kucaj(QStringLiteral("0001"));
            klikniNavigator(forma, "cmdUpis");
            return predlog;
        };
        QCOMPARE(nova(QString()), QStringLiteral("1"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Id, Dokument, Naslov, Objekat FROM PorudzbeKupca")),
                 (QStringList{"1000001|1|Porudzba|01"}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Datum FROM PorudzbeKupca")).left(10), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(nova(QStringLiteral("0")), QStringLiteral("1000002"));
        QCOMPARE(nova(QStringLiteral("1")), QStringLiteral("1000003"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Id, Dokument FROM PorudzbeKupca ORDER BY Id")),
                 (QStringList{"1000001|1", "1000002|1000002", "1000003|1000003"}));
        QVERIFY(forma->grdStavke->isVisible());
    }

    // The window's keys: Enter moves on, PageDown goes to the navigator
    // except in the lines, F9 means nothing here, a restored window shows
    // "Detalji" again.
    void windowKeys()
    {
        f->porudzba();
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        forma->txtZagl[4]->setFocus();
        taster(Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), forma->txtZagl[5]);
        QCOMPARE(forma->txtZagl[4]->text(), QStringLiteral("Porudzba"));
        taster(Qt::Key_PageDown);
        QVERIFY(forma->Navigator->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == forma->Navigator);
        forma->grdStavke->view()->setFocus();
        taster(Qt::Key_PageDown);
        QVERIFY(forma->grdStavke->isAncestorOf(QApplication::focusWidget()));
        f->messages.clear();
        taster(Qt::Key_F9);
        QVERIFY(f->messages.texts().isEmpty());
        klikniJezicak(forma, 0);
        QCOMPARE(forma->tekuciJezicak(), QStringLiteral("Tabela"));
        QVERIFY(forma->grid->model());
        forma->showMinimized();
        forma->showNormal();
        QCOMPARE(forma->tekuciJezicak(), QStringLiteral("Detalji"));
        QVERIFY(!forma->grid->model());
    }

    // Lines as they are written (the reservation workflow switches the
    // grid's editing on): the order's key, the line's own tariff and its
    // rate on the order's date, the customer's discount where the line has
    // none, and a discount the line has kept.
    void linesAsWritten()
    {
        const int id = f->porudzba();
        QVERIFY(f->stavka(id, 11, "2", "3.00", "5", "7", QStringLiteral("P2")));
        QVERIFY(f->pravilo(QStringLiteral("0001"), QVariant(), 10, QDate(2024, 1, 1), QDate(2024, 12, 31), 4));
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        g->setAllowAddNew(true);
        g->setAllowUpdate(true);
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        QVERIFY(g->isNewRowCurrent());
        QCOMPARE(f->panel.tekst, QStringLiteral("Unesite šifru artikla ili pritisnite * (zvezdicu) ili F3 za prikaz šifarnika"));
        kucaj(QStringLiteral("a"));
        QTRY_VERIFY(forma->txtArtikal->isVisible());
        QCOMPARE(QApplication::focusWidget(), forma->txtArtikal);
        kucaj(QStringLiteral("10"));
        taster(Qt::Key_Tab);
        QTRY_VERIFY(!forma->txtArtikal->hasFocus());
        QCOMPARE(forma->txtArtikal->clipText(), QStringLiteral("A10"));
        QCOMPARE(g->currentColumn(), 5);
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Up);
        QTRY_COMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupcaStavke")), QStringLiteral("2"));
        auto red = [this](int sifra) {
            return f->red(QStringLiteral("SELECT PorudzbeKupcaId, Poruceno, Kolicina, Jm, Rabat, Stopa, Tarifa FROM "
                                         "PorudzbeKupcaStavke WHERE Sifra = ?"),
                          {sifra});
        };
        QCOMPARE(red(10), QStringLiteral("%1|3.00|0.00|kom|4.00|21.00|P1").arg(id));
        // The 7 % line edited after the 21 % article was looked up keeps
        // its own rate, and its discount of 5.
        g->setCurrentRow(0);
        g->setCurrentColumn(5);
        g->view()->setFocus();
        kucaj(QStringLiteral("4"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Down);
        QTRY_COMPARE(red(11), QStringLiteral("%1|4.00|2.00|kom|5.00|7.00|P2").arg(id));
        // The footers follow the lines written: 2 x 3.00 less 5 % at 7 %.
        QTRY_COMPARE(podnozje(forma, "Poruceno"), iznos("7"));
        QCOMPARE(podnozje(forma, "Cena"), iznos("6.10"));
    }

    // "Brisanje" by the mouse: an order with lines is kept and the user
    // told why in words (the lines' table keeps it); one without lines goes.
    void deleteOfAnOrderWithLinesIsRefusedInWords()
    {
        const int id = f->porudzba();
        QVERIFY(f->stavka(id, 11, "2", "3.00", "5", "7", QStringLiteral("P2")));
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        f->messages.clear();
        klikniNavigator(forma, "cmdBrisanje");
        const QString dokument = f->jedan(QStringLiteral("SELECT Dokument FROM PorudzbeKupca WHERE Id = %1").arg(id));
        QVERIFY2(f->messages.texts().contains(
                     QStringLiteral("Porudžbina %1 ima stavke (1) i ne može se obrisati. Ništa nije obrisano.").arg(dokument)),
                 qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QVERIFY(f->messages.texts().filter(QStringLiteral("FOREIGN KEY")).isEmpty());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupca")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupcaStavke")), QStringLiteral("1"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));

        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM PorudzbeKupcaStavke")}));
        f->messages.clear();
        klikniNavigator(forma, "cmdBrisanje");
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupca")), QStringLiteral("0"));
        QVERIFY(f->messages.texts().filter(QStringLiteral("ne može se obrisati")).isEmpty());
    }

    // Esc in the grid drops a half-typed value and keeps the focus there;
    // with nothing pending it goes to the navigator.  A line the database
    // refuses leaves the table and the lines as they were.
    void escapeAndRefusedLine()
    {
        const int id = f->porudzba();
        QVERIFY(f->stavka(id, 10, "2", "5.00", "0", "21"));
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        g->setAllowUpdate(true);
        g->setAllowAddNew(true);
        g->view()->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(5);
        kucaj(QStringLiteral("9"));
        taster(Qt::Key_Escape);
        QTRY_VERIFY(!g->isEditing() && !g->isRowChanged());
        QTRY_VERIFY(g->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == g);
        QCOMPARE(MojModul::NzIznos(g->column(5)->value()).toString(2), QStringLiteral("2.00"));
        taster(Qt::Key_Escape);
        QTRY_VERIFY(QApplication::focusWidget() == forma->Navigator
                    || forma->Navigator->isAncestorOf(QApplication::focusWidget()));
        // A unit longer than its column.
        g->view()->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(2);
        kucaj(QStringLiteral("predugacka jm"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Down);
        QTest::qWait(50);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Jm FROM PorudzbeKupcaStavke")), QStringLiteral("kom"));
        QVERIFY(f->messages.texts().size() > 0);
        QCOMPARE(MojModul::NzTekst(forma->Rs1->value(QStringLiteral("Jm"))), QStringLiteral("kom"));
    }

    // The print: "PorudzbaKupca" with the fixed columns and "K", a title
    // of the order's own, the totals by the VAT rule, a PDF, and no line
    // changed by it (an empty discount and rate are read, not written).
    void print()
    {
        const int id = f->porudzba();
        QVERIFY(f->stavka(id, 10, "10", "5.00", "10", "21"));
        QVERIFY(f->stavka(id, 11, "1", "0.10", "0", "25"));
        QVERIFY(f->stavka(id, 12, "1", "0.10", "0", "25"));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE PorudzbeKupcaStavke SET Rabat = NULL WHERE Sifra = 11")));
        frmPorudzbaKup* forma = otvori();
        QVERIFY(forma);
        // The output dialog: to the screen.
        QTimer::singleShot(0, [] {
            if (auto* b = QApplication::activeModalWidget()
                              ? QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("cmdStampa_1"))
                              : nullptr)
                QTest::mouseClick(b, Qt::LeftButton);
        });
        klikniNavigator(forma, "cmdStampa");
        QCOMPARE(forma->poslednjiIzvestaj(), QStringLiteral("PorudzbaKupca"));
        auto* w = qobject_cast<reports::frmIzvestaji*>(forma->prozorStampe());
        QVERIFY(w);
        forme << w;
        QCOMPARE(w->NaslovDokumenta, QStringLiteral("Porudzba"));
        QStringList parametri;
        for (int i = 0; !w->parametarIme(i).isEmpty(); ++i)
            parametri << w->parametarIme(i) + u'=' + w->parametarVrednost(i);
        QCOMPARE(parametri, (QStringList{"lblKD=K", "LPrikaz=100110"}));
        QVERIFY(w->document() && w->document()->pageCount() >= 1);
        // 45.00 at 21 % and 0.20 at 25 %: 9.45 + 0.05 (not 0.02 + 0.02).
        QCOMPARE(w->vsr()->field(QStringLiteral("FPorez"))->text(), QStringLiteral("=9.50"));
        QCOMPARE(w->vsr()->field(QStringLiteral("FSvega"))->text(), QStringLiteral("=54.70"));
        QTemporaryDir dir;
        QString greska;
        QVERIFY2(reports::writePdf(*w->document(), dir.filePath(QStringLiteral("p.pdf")), &greska), qPrintable(greska));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("p.pdf"))).size() > 0);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupcaStavke WHERE Rabat IS NULL")), QStringLiteral("1"));
    }
};

VRK_TEST_MAIN(TstFrmPorudzbaKup)
#include "tst_frmporudzbakup.moc"
