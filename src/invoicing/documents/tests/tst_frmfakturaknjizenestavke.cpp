// The lines of an invoice posted by another workstation while they were
// open, headless on both databases, driven by keys and mouse: where the
// lock of posted invoices closes them, a change, an addition and a deletion
// are refused with the reason, nothing of the invoice changes and the window
// shows the posted lines again, closed; where the lock lets them change, the
// change is written and the window says that the postings now differ.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFaktura;

class TstFrmFakturaKnjizeneStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    QPointer<frmFaktura> forma;

    static QWidget* fokus() { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); }
    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void kucajTipke(const QString& tekst)
    {
        for (QChar c : tekst) {
            QTest::keyClicks(fokus(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void tipka(Qt::Key k)
    {
        QTest::keyClick(fokus(), k);
        obradi();
    }
    static bool klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        const QModelIndex i = v->model()->index(red, kolona);
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid())
            return false;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        obradi();
        return true;
    }
    static bool klikniNavigator(frmFaktura* forma, const char* dugme)
    {
        auto* b = forma->Navigator->findChild<QToolButton*>(QLatin1String(dugme));
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        obradi();
        return true;
    }
    QString kolicina(int sifra)
    {
        return MojModul::NzIznos(
                   f->con().scalar(QStringLiteral("SELECT Kolicina FROM Racun WHERE Broj = 1 AND Sifra = ?"), {sifra}))
            .toString(2);
    }
    static void ponistiOpcije()
    {
        app::Opcije& o = app::opcije();
        o.OpcijaDelmir = o.OpcijaPelva = o.Zabrana = o.RabatIznos = false;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { frmFaktura::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (222, 'Otpremnica', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("DELETE FROM Tarife"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) VALUES ('P1', "
                           "'Opsta', 21, 21, 0)"),
            QStringLiteral("UPDATE Artikli SET Tarifa = 'P1', Pakovanje = 0"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 10, 5, 30, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 11, 4, 30, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 12, 2, 30, 0)"),
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Knjizeno, "
                           "Diskont) VALUES (1, 'F1', 222, '2024-03-01', '2024-03-08', 7, '01', '0001', 0, 0)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, Iznos, Tarifa, Stopa) "
                           "VALUES (1, 1, 10, 2, 5, 0, 1, 10, 'P1', 21)"),
            QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, Iznos, Tarifa, Stopa) "
                           "VALUES (1, 2, 12, 1, 2, 0, 1, 2, 'P1', 21)"),
        }));
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::prekidaci().KreditKontrola = 0;
        ponistiOpcije();
        invoicing::filterFaktura() = invoicing::FilterFakture{};
    }
    void cleanup()
    {
        if (forma) {
            forma->setAttribute(Qt::WA_DeleteOnClose, false);
            forma->grdStavke->cancelEdit();
            forma->Navigator->setFormMode(RecordNavigator::BrowseMode);
            forma->close();
            delete forma;
        }
        app::prava() = app::PravaKorisnika{};
        app::konfiguracija().PodrazumevaniObjekat.clear();
        ponistiOpcije();
        f.reset();
    }

    void linesOfAnInvoicePostedMeanwhile_data()
    {
        QTest::addColumn<QString>("akcija");
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<bool>("delmir");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<bool>("uGlavnoj");
        QTest::addColumn<bool>("odbijeno");
        for (const char* a : {"izmena", "dodavanje", "brisanje"}) {
            QTest::addRow("%s, Zabrana, u glavnoj knjizi", a) << QString::fromLatin1(a) << true << false << false << true << true;
            QTest::addRow("%s, bez Zabrane", a) << QString::fromLatin1(a) << false << false << false << true << false;
        }
        QTest::newRow("izmena, Delmir") << QStringLiteral("izmena") << false << true << false << false << true;
        QTest::newRow("izmena, Zabrana, nije u glavnoj knjizi")
            << QStringLiteral("izmena") << true << false << false << false << false;
        QTest::newRow("izmena, Zabrana, superuser") << QStringLiteral("izmena") << true << false << true << true << false;
    }

    void linesOfAnInvoicePostedMeanwhile()
    {
        QFETCH(QString, akcija);
        QFETCH(bool, zabrana);
        QFETCH(bool, delmir);
        QFETCH(bool, superuser);
        QFETCH(bool, uGlavnoj);
        QFETCH(bool, odbijeno);

        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {222});
        forma = qobject_cast<frmFaktura*>(i.forma);
        QVERIFY(forma);
        QVERIFY(QTest::qWaitFor([this] { return forma->bUcitano; }, 5000));
        forma->show();
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        // The lines opened while the invoice is not posted: open to the user.
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(g->allowAddNew() && g->allowUpdate() && g->allowDelete());
        QCOMPARE(g->rowCount(), 2);

        // Another workstation posts it meanwhile, on its own connection.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 1, Protokol = 77 WHERE Broj = 1")}));
        if (uGlavnoj)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, "
                                              "Protokol) VALUES ('N9', 1, '2020', '2024-03-01', 12, 0, 77)")}));
        app::opcije().Zabrana = zabrana;
        app::opcije().OpcijaDelmir = delmir;
        app::prava().PravoSuperuser = superuser;
        f->messages.clear();

        if (akcija == QLatin1String("izmena")) {
            QVERIFY(klikCelije(g, 0, 3));
            kucajTipke(QStringLiteral("3"));
            tipka(Qt::Key_Return);
            tipka(Qt::Key_Down);
        } else if (akcija == QLatin1String("dodavanje")) {
            QVERIFY(klikCelije(g, g->rowCount(), 0));
            kucajTipke(QStringLiteral("A11"));
            tipka(Qt::Key_Return);
            kucajTipke(QStringLiteral("4"));
            tipka(Qt::Key_Return);
            tipka(Qt::Key_Down);
        } else {
            QVERIFY(klikCelije(g, 1, 2));
            tipka(Qt::Key_Delete);
        }
        QTest::qWait(20);
        obradi();

        const QStringList tekstovi = f->messages.texts();
        const QString tekst = tekstovi.join(QStringLiteral(" / "));
        const QString linije = f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1"));
        if (odbijeno) {
            QVERIFY2(tekstovi.contains(db::StavkeKnjizenog::zakljucano(QStringLiteral("Račun"), QStringLiteral("F1"))),
                     qPrintable(tekst));
            // Nothing of the posted invoice changed ...
            QCOMPARE(linije, QStringLiteral("2"));
            QCOMPARE(kolicina(10), QStringLiteral("2.00"));
            QCOMPARE(kolicina(12), QStringLiteral("1.00"));
            // ... and the window shows its posted lines, closed.
            QCOMPARE(g->rowCount(), 2);
            QCOMPARE(MojModul::NzIznos(g->viewModel()->index(0, 3).data(Qt::EditRole)).toString(2), QStringLiteral("2.00"));
            QVERIFY(!g->allowAddNew() && !g->allowUpdate() && !g->allowDelete());
            QVERIFY(forma->lblKnjizeno->isVisible());
            QVERIFY(!tekst.contains(QStringLiteral("razlikuju")));
        } else {
            QVERIFY2(tekst.contains(QStringLiteral("Račun F1 je proknjižen")) && tekst.contains(QStringLiteral("razlikuju"))
                         && tekst.contains(QStringLiteral("\"Knjiži\"")),
                     qPrintable(tekst));
            if (akcija == QLatin1String("izmena"))
                QCOMPARE(kolicina(10), QStringLiteral("3.00"));
            else if (akcija == QLatin1String("dodavanje"))
                QCOMPARE(linije, QStringLiteral("3"));
            else
                QCOMPARE(linije, QStringLiteral("1"));
            // Said once, however many lines change after it.
            QCOMPARE(int(std::count_if(tekstovi.cbegin(), tekstovi.cend(),
                                       [](const QString& t) { return t.contains(QStringLiteral("razlikuju")); })),
                     1);
        }
        // The posting itself is as the other workstation left it.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")), QStringLiteral("1"));
    }
};

VRK_TEST_MAIN(TstFrmFakturaKnjizeneStavke)
#include "tst_frmfakturaknjizenestavke.moc"
